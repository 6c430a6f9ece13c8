#pragma once
// What the objects of one script run share: the work directory, the page and the selection.
#include <memory>
#include <string>
#include <vector>

#include "plot/PageModel.h"

namespace zarnik::scripter {

struct RunContext {
  std::string workDirectory;
  std::shared_ptr<plot::Page> page;       // made by Documents.Add
  std::vector<plot::PageShape> selection; // shapes chosen by Shapes.SelectAll

  // A file the script reads: relative names resolve in the work directory, backslashes
  // become the platform's separator, and a name not found exactly is looked up without regard
  // to case. Throws a fatal ScriptError naming the file when it does not exist.
  std::string InputPath(const std::string& name) const;
  // A file the script writes (relative names in the work directory).
  std::string OutputPath(const std::string& name) const;
};

}  // namespace zarnik::scripter
