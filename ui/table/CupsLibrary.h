// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cups/cups.h>

namespace pellwick {

// The part of libcups that printing uses, opened the first time a page is
// printed. Linked into the program, libcups would bring some twenty libraries
// (TLS, Kerberos, service discovery) into every start, with their start-up work
// and memory, for a command most lessons never use.
#define PELLWICK_CUPS_FUNCTIONS(X)                                                                         \
    X(cupsAddOption) X(cupsCancelJob2) X(cupsCreateJob) X(cupsDoRequest) X(cupsEncryption)                  \
    X(cupsFinishDocument) X(cupsFreeOptions) X(cupsGetDefault2) X(cupsLastError) X(cupsServer)               \
    X(cupsStartDocument) X(cupsUser) X(cupsWriteRequestData) X(httpAssembleURIf) X(httpClose)                \
    X(httpConnect2) X(httpSetTimeout) X(ippAddString) X(ippAddStrings) X(ippContainsString) X(ippDelete)     \
    X(ippFindAttribute) X(ippGetBoolean) X(ippGetCollection) X(ippGetInteger) X(ippGetResolution)            \
    X(ippNewRequest) X(ippPort)

struct CupsLibrary {
#define PELLWICK_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    PELLWICK_CUPS_FUNCTIONS(PELLWICK_CUPS_POINTER)
#undef PELLWICK_CUPS_POINTER
};

// Null when libcups cannot be opened or lacks a function: printing then fails
// like a print system that is not there.
const CupsLibrary* LoadCupsLibrary();

// Opens the library file `file` and fills `library` from it: false when the
// file cannot be opened or lacks a function. The file stays open.
bool OpenCupsLibrary(const char* file, CupsLibrary& library);

}  // namespace pellwick
