// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pellwick {

// Where a job handed to the print service stands, as far as the program can tell.
enum class PrintJobState {
    Pending,     // queued, or waiting for the printer
    Held,        // kept back until someone or something releases it
    Processing,  // going to the printer now
    Stopped,     // the printer stopped in the middle of it
    Cancelled,
    Aborted,     // the printer or its driver gave up
    Completed,   // the printer has taken all of it
    Gone,        // over, but the print service keeps no record of how it ended
    Unknown,     // the print service did not answer
};

}  // namespace pellwick
