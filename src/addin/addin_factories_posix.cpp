/*
 * Builds class factories over the bare connection classes, so their objects answer QueryInterface
 * for the class interface and IHostedAddIn.
 */
#include "addin/addin_factories.h"
#include "addin/code_formatter.h"
#include "addin/context_help_indexer.h"

namespace kelmora::addin {

com::IClassFactory* newCodeFormatterFactory() { return com::newClassFactory<CodeFormatter>(); }

com::IClassFactory* newContextHelpIndexerFactory() { return com::newClassFactory<ContextHelpIndexer>(); }

}  // namespace kelmora::addin
