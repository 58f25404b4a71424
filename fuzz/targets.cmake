# The fuzz targets, one line each: name, source in fuzz/, libraries. The seed
# corpus of a target is fuzz/corpus/<name>, its optional libFuzzer dictionary
# fuzz/dictionaries/<name>.dict; its reproducers are tests/fuzz_regressions/<name>. fuzz/CMakeLists.txt builds these as libFuzzer
# programs, tests/fuzz_regressions as replay tests of the normal suite.
kelmora_fuzz_target(configuration configuration_fuzz.cpp DEPS kelmora_indexfiles)
kelmora_fuzz_target(text_topics text_topics_fuzz.cpp DEPS kelmora_indexfiles)
kelmora_fuzz_target(configured_text_topics configured_text_topics_fuzz.cpp DEPS kelmora_indexfiles)
kelmora_fuzz_target(project_file project_file_fuzz.cpp DEPS kelmora_indexfiles)
kelmora_fuzz_target(exclude_list exclude_list_fuzz.cpp DEPS kelmora_indexer_core)
kelmora_fuzz_target(index_round_trip index_round_trip_fuzz.cpp DEPS kelmora_indexfiles)
kelmora_fuzz_target(formatter_pass formatter_pass_fuzz.cpp DEPS kelmora_cli kelmora_engine)
kelmora_fuzz_target(component_file component_file_fuzz.cpp DEPS kelmora_cli kelmora_ide)
kelmora_fuzz_target(project_load project_load_fuzz.cpp DEPS kelmora_ide)
kelmora_fuzz_target(settings_store settings_store_fuzz.cpp DEPS kelmora_settings)
kelmora_fuzz_target(registry registry_fuzz.cpp DEPS kelmora_com)
kelmora_fuzz_target(reindex reindex_fuzz.cpp DEPS kelmora_indexer_core)
