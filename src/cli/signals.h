// How the tool meets the signals its streams, its mapped inputs and the user can raise.
#pragma once

#include <atomic>

namespace nanakamado::cli {

// A reader that goes away (SIGPIPE) ends the tool at once and quietly, as it ends other tools,
// even when the parent left the signal ignored. An input file shortened by another program
// while it is read (SIGBUS on its mapped pages) ends the run with a message and status 1;
// nothing has been written by then, since the output is held until the run succeeds. A write
// past the file-size limit fails with a reason instead of ending the tool (SIGXFSZ ignored).
// Ctrl-C (SIGINT) ends the tool as it ends others, the progress line on a terminal taken away;
// once the walks of generate take it (TakeInterrupts), it sets InterruptFlag() instead, and the
// run writes the names found and ends with status 130 (a second Ctrl-C, or a SIGINT sent to the
// process and its group, changes nothing). A SIGINT the parent left ignored (a job in the
// background) stays ignored.
void SetUpSignals();

// Set by Ctrl-C while interrupts are taken.
const std::atomic<bool>& InterruptFlag();

// From now on Ctrl-C sets InterruptFlag() rather than ending the tool.
void TakeInterrupts();

}  // namespace nanakamado::cli
