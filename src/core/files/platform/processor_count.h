#pragma once
// How many processors this process may run on, for work spread over threads.

namespace pinforge::platform {

// On Linux the processors the process's affinity allows (as `taskset` or a
// container's cpuset limits it), so that a pool of threads never outnumbers
// them: a thread that has to share a processor holds back every thread that
// waits for its piece. Elsewhere every processor the system has. At least 1.
unsigned UsableProcessorCount();

}  // namespace pinforge::platform
