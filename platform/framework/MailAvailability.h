// Whether the user can mail from this program: the system says mail is set
// up ([MAIL] MAPI in WIN.INI) and the MAPI library is where the program
// would load it from.
#pragma once

#include <string>

bool MailAvailable();

// `name` is in the program's own directory, the system directory or the
// Windows directory. The current directory is not searched: a library
// planted beside a document must not decide what the program offers, nor
// be loaded by it.
bool LibraryFoundWhereLoaded(const char* name);
// The full path of the first of those places that holds `name`, else empty:
// what the program loads the library by.
std::string LibraryPathWhereLoaded(const char* name);
