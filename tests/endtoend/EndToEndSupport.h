#pragma once
// What the end-to-end runs share: a fresh set of folders per run and the field layer of the
// page the executor composed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plot/PageModel.h"

namespace zarnik::test {

// A fresh folder per run: the work directory starts empty, the program directory holds the
// program's Par files, the data set its own folder.
class RunFolders {
 public:
  RunFolders() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "zarnik_endtoend_" + std::to_string(++counter_);
    if (info) name += std::string("_") + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(root_);
    for (const char* folder : {"work", "start", "data"}) std::filesystem::create_directories(root_ / folder);
    std::filesystem::create_directory_symlink(std::filesystem::path(ZARNIK_SOURCE_DIR) / "data" / "Par",
                                              root_ / "start" / "Par");
  }
  // ZARNIK_KEEP_RUNS=1 keeps the folders, to look at the pictures of a run.
  ~RunFolders() {
    if (std::getenv("ZARNIK_KEEP_RUNS")) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string Work() const { return (root_ / "work").string(); }
  std::string Start() const { return (root_ / "start").string(); }
  std::string Data() const { return (root_ / "data").string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

// The layer that shows the field: the first visible contour or image map of the page.
inline const plot::MapLayer* FieldLayer(const plot::Page* page) {
  if (!page) return nullptr;
  for (const auto& shape : page->shapes) {
    if (!shape.frame) continue;
    for (const auto& layer : shape.frame->layers) {
      if (layer->visible && (layer->kind == plot::LayerKind::Contour || layer->kind == plot::LayerKind::Image))
        return layer.get();
    }
  }
  return nullptr;
}

inline const plot::FieldGrid* FieldLayerGrid(const plot::MapLayer* layer) {
  if (!layer) return nullptr;
  return layer->kind == plot::LayerKind::Contour ? &layer->contour.grid : &layer->image.grid;
}

}  // namespace zarnik::test
