// How the window's large blocks of memory are held: the panes' text and block maps grow by
// doubling into blocks of many megabytes, and a file's text is held once while it goes in.
#pragma once

namespace nanakamado::ui {

// Gives every block of a megabyte or more a mapping of its own, returned to the system when it
// is freed and grown in place. Without this, glibc raises the size it maps apart to that of the
// largest block freed so far (the text of the first file read), and the panes' growing blocks then
// come from the heap, where each doubling leaves the block before it as a hole that later
// allocations fill only in part: a quarter of the window's memory after a large file. Call
// once, first thing in main. Nothing where the C library is not glibc.
void MapLargeBlocksApart();

}  // namespace nanakamado::ui
