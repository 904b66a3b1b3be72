// How the tool meets the signals its streams and mapped inputs can raise.
#pragma once

namespace nanakamado::cli {

// A reader that goes away (SIGPIPE) ends the tool at once and quietly, as it ends other tools,
// even when the parent left the signal ignored. An input file shortened by another program
// while it is read (SIGBUS on its mapped pages) ends the run with a message and status 1;
// nothing has been written by then, since the output is held until the run succeeds. A write
// past the file-size limit fails with a reason instead of ending the tool (SIGXFSZ ignored).
void SetUpSignals();

}  // namespace nanakamado::cli
