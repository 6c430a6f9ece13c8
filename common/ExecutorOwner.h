#pragma once
// The program names itself to the script executor it starts through this environment
// variable (its process id): the executor closes its drawing window once every program that
// drew in it has ended.
namespace zarnik {

inline constexpr char kExecutorOwnerVariable[] = "ZARNIK5_OWNER_PID";

}  // namespace zarnik
