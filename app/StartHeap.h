#pragma once

#include <cstddef>

// The heap the start-up needs, mapped beside the start.
//
// Starting the program touches several MiB of fresh memory (widgets, the
// window's backing store, the tables FreeType builds for the CJK faces,
// SQLite's page caches). Every first touch of a page is a page fault of its
// own, which costs far more in a virtual machine than asking the system for
// all the pages at once, and which another thread can take on meanwhile.
namespace StartHeap {

// Early in main(): the heap grows by `bytes` now, and a thread of its
// own maps the new pages while the start-up goes on. Requests of up to
// `singleRequestLimit` come from the heap rather than from mappings of their
// own. The heap does not shrink until release().
void reserve(std::size_t bytes, std::size_t singleRequestLimit);
// Once the window is on screen: waits for the thread, and memory the heap
// does not use goes back to the system again.
void release();

} // namespace StartHeap
