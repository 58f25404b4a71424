#pragma once

namespace kelmora::addin {

// Where the library picks the forms backend of its own windows when the IDE
// itself loaded it (no host handed it a forms session through IHostedAddIn):
// installed once, on the first connection, for the life of the library.
void useLibraryFormsBackend();

}  // namespace kelmora::addin
