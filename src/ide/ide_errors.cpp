#include "ide/ide_errors.h"

namespace kelmora::ide {

void raiseFormatError(std::string_view file, size_t line, std::string_view what) {
  throw core::RuntimeError(kInvalidFileFormat, std::string(what), std::string(file), line);
}

void raiseAtLine(const core::RuntimeError& error, std::string_view file, size_t line) {
  throw core::RuntimeError(error.Number(), core::describe(error), std::string(file), line);
}

void raiseBadIndex(std::string_view collection, int64_t index) {
  throw core::RuntimeError(core::err::kSubscriptOutOfRange, "Subscript out of range: " + std::string(collection) +
                                                                " has no item " + std::to_string(index));
}

void raiseNotFound(std::string_view collection, std::string_view name) {
  throw core::RuntimeError(core::err::kSubscriptOutOfRange, "Subscript out of range: " + std::string(collection) +
                                                                " has no item '" + std::string(name) + "'");
}

void raiseNoObject(std::string_view what) {
  throw core::RuntimeError(core::err::kObjectVariableNotSet,
                           "Object variable or With block variable not set: " + std::string(what));
}

void raiseInvalidCall(std::string_view what) {
  throw core::RuntimeError(core::err::kInvalidProcedureCall,
                           "Invalid procedure call or argument: " + std::string(what));
}

void raiseProjectLocked(std::string_view project) {
  throw core::RuntimeError(kProjectProtected,
                           "Can't perform operation since the project is protected: " + std::string(project));
}

}  // namespace kelmora::ide
