#pragma once
// How the program asks the C library to manage its memory.

// Blocks of 64 KiB or more (a text view's chunks of line text, among others) get pages of
// their own, given back to the system when freed, instead of coming from the heap: there,
// chunks freed all day long would leave holes that small blocks fill, and the program's size
// would keep growing though what it holds does not. Called once, at start.
void mapLargeBlocksApart();
