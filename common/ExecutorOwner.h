#pragma once
// The program names itself to the script executor it starts through this environment
// variable (its process id): the executor closes its drawing window once every program that
// drew in it has ended.
namespace zarnik {

inline constexpr char kExecutorOwnerVariable[] = "ZARNIK5_OWNER_PID";

// The run that starts the executor hands it the lock of the work directory (zarnik5.lock, an
// open descriptor whose number this variable holds): the directory stays locked until the
// executor has read the run's work files, so a second run cannot replace them half-read.
inline constexpr char kExecutorWorkLockVariable[] = "ZARNIK5_WORK_LOCK_FD";

}  // namespace zarnik
