// SPDX-License-Identifier: GPL-3.0-or-later
// A libcups from before CUPS 1.7: every function printing uses except
// httpConnect2. Only the names matter; nothing here is ever called.

#define PELLWICK_CUPS_STAND_IN(name) \
    extern "C" void name() {}
PELLWICK_CUPS_STAND_IN(cupsAddOption)
PELLWICK_CUPS_STAND_IN(cupsDoRequest)
PELLWICK_CUPS_STAND_IN(cupsEncryption)
PELLWICK_CUPS_STAND_IN(cupsFreeDests)
PELLWICK_CUPS_STAND_IN(cupsFreeOptions)
PELLWICK_CUPS_STAND_IN(cupsGetNamedDest)
PELLWICK_CUPS_STAND_IN(cupsGetOption)
PELLWICK_CUPS_STAND_IN(cupsLastError)
PELLWICK_CUPS_STAND_IN(cupsPrintFile2)
PELLWICK_CUPS_STAND_IN(cupsServer)
PELLWICK_CUPS_STAND_IN(cupsUser)
PELLWICK_CUPS_STAND_IN(httpAssembleURIf)
PELLWICK_CUPS_STAND_IN(httpClose)
PELLWICK_CUPS_STAND_IN(httpSetTimeout)
PELLWICK_CUPS_STAND_IN(ippAddString)
PELLWICK_CUPS_STAND_IN(ippDelete)
PELLWICK_CUPS_STAND_IN(ippFindAttribute)
PELLWICK_CUPS_STAND_IN(ippGetInteger)
PELLWICK_CUPS_STAND_IN(ippNewRequest)
PELLWICK_CUPS_STAND_IN(ippPort)
