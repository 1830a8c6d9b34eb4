#pragma once
// Work of many independent pieces (the chips of the import and of the
// database build, the files of a folder write) on threads, each piece
// writing only its own slot, so that what is gathered afterwards never
// depends on which finished first.

#include <cstddef>
#include <functional>

namespace pinforge {

// Calls work(0) to work(count - 1), on as many threads as the process has
// processors to run on (this one among them), each index once; returns when
// all are done. An exception thrown by one is thrown again here, once the
// others have finished.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace pinforge
