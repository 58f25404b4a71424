# What `cmake --install` puts where, by GNUInstallDirs, and the Debian
# package CPack makes of it (`cpack -G DEB` in a Linux build folder). The
# add-in library is loaded by its path (kelmora regsvr), not linked, and
# finds its help file beside it: both go to a folder of their own.
include(GNUInstallDirs)

set(KELMORA_INSTALL_ADDIN_DIR ${CMAKE_INSTALL_LIBDIR}/kelmora)
install(TARGETS kelmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kelmora-ide)
  install(TARGETS kelmora-ide RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS kelmora_addins LIBRARY DESTINATION ${KELMORA_INSTALL_ADDIN_DIR}
        RUNTIME DESTINATION ${KELMORA_INSTALL_ADDIN_DIR})
install(FILES ${KELMORA_HELP_FILE} DESTINATION ${KELMORA_INSTALL_ADDIN_DIR})

# The man page is made from the program's own --help texts, so the two never
# disagree; a cross build cannot run the program to ask it.
if(NOT CMAKE_CROSSCOMPILING)
  set(KELMORA_MAN_PAGE ${PROJECT_BINARY_DIR}/kelmora.1)
  add_custom_command(OUTPUT ${KELMORA_MAN_PAGE}
      COMMAND ${CMAKE_COMMAND} -DKELMORA=$<TARGET_FILE:kelmora> -DOUTPUT=${KELMORA_MAN_PAGE}
              -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/kelmora_man_page.cmake
      DEPENDS kelmora ${PROJECT_SOURCE_DIR}/cmake/kelmora_man_page.cmake
      COMMENT "Man page kelmora.1 from kelmora --help"
      VERBATIM)
  add_custom_target(kelmora_man_page ALL DEPENDS ${KELMORA_MAN_PAGE})
  install(FILES ${KELMORA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(KELMORA_BUILD_TESTS)
    add_test(NAME ManPage.HoldsEveryHelpText
        COMMAND ${CMAKE_COMMAND} -DKELMORA=$<TARGET_FILE:kelmora> -DMAN_PAGE=${KELMORA_MAN_PAGE}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_man_page.cmake)
  endif()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME kelmora)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VB6 code formatter and help ID indexer: command line, IDE host, add-ins")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelmora developers")
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # The libraries the programs link (the C++ runtime, Qt) become the package's dependencies.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
  include(CPack)
endif()
