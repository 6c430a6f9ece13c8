#pragma once
// Work that runs outside the user-interface thread (a child process) and is watched from
// it, so that the windows keep answering while it runs.

namespace zarnik {

class TBackgroundTask {
 public:
  virtual ~TBackgroundTask() = default;
  // Waits at most `milliseconds` for news of the task; true once it has ended.
  virtual bool Poll(int milliseconds) = 0;
  // The share of the work done, 0 to 1, or negative while it cannot be told.
  virtual double Progress() const = 0;
  // Ends the task at once; it then counts as ended, without a result.
  virtual void Cancel() = 0;
};

}  // namespace zarnik
