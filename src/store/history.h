// Undo and redo of changes to the drawing store. The history is ours, not
// the DOS program's: it lives in host memory beside the emulated PC and
// costs the program none of its conventional memory.
//
// A change is whatever one pass of the main loop did to the store (a stored
// figure, a line of text, a fill, a placed copy, a replicate run, an erase,
// restore or delete, a load, Clear memory): the main loop calls NoteChange
// after every pass, which compares the store with a copy of it taken after
// the previous change. Nothing that reaches the store can slip past it, and
// no command has to say that it changed something.
//
// A step keeps only what its change replaced: the records that stood between
// the unchanged head and tail of the store, and the insertion point. Undoing
// a step puts them back and keeps what they replaced as the redo step, so
// an undo and its redo cost the same.
#pragma once

#include <cstddef>
#include <cstdint>

// The history's bound: the oldest steps go first once the steps together
// keep more than this. The largest step (all 10000 records) keeps 280000
// bytes, so even steps of that size leave more than 200 in it.
constexpr size_t HistoryByteLimit = size_t{64} << 20;

// Takes what the store holds now as one step when it differs from what it
// held at the last step. A new step drops the redo steps.
void NoteChange();
// Undoes the last step: the store's records, counts and insertion point as
// they were before it (the erased records with them). False, and nothing
// changes, when there is no step, or with the alarm beep when the store's
// capacity or the emulated memory (less what dialogs keep back) cannot hold
// the records it puts back. The caller repaints.
bool UndoChange();
// Redoes the last undone step, refused the same way.
bool RedoChange();
// The store as it is now is the start of the history: no steps either way.
void ForgetHistory();

size_t UndoStepCount();
size_t RedoStepCount();
// Bytes the steps keep, the records and each step's own size.
size_t HistoryBytes();
