#pragma once

// The desktop's side of the data module's errors and waits: errors show in a
// message box, and while another program holds a write on a database file
// the program shows a busy cursor and, after a moment, a waiting dialog that
// the user may cancel. The interface keeps painting all the while: the file
// is tried again on a timer, never waited for inside the database library.
namespace DbFeedback {

// Installs both for the whole program.
void install();

// Tries the file again this often, and shows the waiting dialog after this
// many tries that found it still held.
inline constexpr int RetryMs = 100;
inline constexpr int TriesBeforeDialog = 5;

} // namespace DbFeedback
