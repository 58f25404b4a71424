/*
 * Wraps each connection class in IdeAddInObject, so the objects made answer for both extensibility
 * interfaces and IDispatch but refuse the class interface.
 */
#include "addin/addin_factories.h"
#include "addin/addin_object_win32.h"
#include "addin/code_formatter.h"
#include "addin/context_help_indexer.h"

namespace kelmora::addin {

com::IClassFactory* newCodeFormatterFactory() { return com::newClassFactory<IdeAddInObject<CodeFormatter>>(); }

com::IClassFactory* newContextHelpIndexerFactory() {
  return com::newClassFactory<IdeAddInObject<ContextHelpIndexer>>();
}

}  // namespace kelmora::addin
