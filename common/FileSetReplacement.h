#pragma once
// Files that are only right together (the work files of one map or section run) replaced as
// one. Every new file is written beside its target under a temporary name first, so a write
// that fails (a full disk, a file-size limit) leaves every old file as it was. Commit then puts
// the new files in place one after the other; when one of them cannot take its place, those
// already moved go back, so the folder holds the old set or the new one, never a mix.
#include <string>
#include <string_view>
#include <vector>

namespace zarnik {

class TextFileStream;

class TFileSetReplacement {
 public:
  TFileSetReplacement() = default;
  ~TFileSetReplacement() { Discard(); }
  TFileSetReplacement(const TFileSetReplacement&) = delete;
  TFileSetReplacement& operator=(const TFileSetReplacement&) = delete;

  // The new content of `target`, bytes as they go to disk. A file given twice keeps the later
  // content. False with `error` when the temporary cannot be written; the set is unchanged then.
  bool Write(const std::string& target, std::string_view bytes, std::string* error = nullptr);
  // A streamed file that is complete joins the set instead of taking its place at once. False
  // with `error` (and the stream's temporary gone) when its writing failed.
  bool Adopt(TextFileStream& stream, std::string* error = nullptr);
  // `target` is no member of the new set: an old file of that name goes with the others.
  void Remove(const std::string& target);

  // Where `target`'s new content can be read while the set is being built: its temporary
  // when it was written, otherwise `target` itself.
  std::string Current(const std::string& target) const;
  // Whether the set writes `target` (a removal does not count).
  bool Writes(const std::string& target) const;

  // Puts the whole set in place; on failure every file is as it was before and `error` names
  // the file that could not be replaced. The set is empty afterwards either way.
  bool Commit(std::string* error = nullptr);
  // Drops the set: temporaries removed, old files untouched.
  void Discard();

 private:
  struct TEntry {
    std::string Target;
    std::string Temporary;  // empty for a removal
  };
  TEntry& EntryOf(const std::string& target);

  std::vector<TEntry> entries_;
};

// Drops a set that was not committed when it goes out of scope (after a commit it is empty).
struct TDiscardAtExit {
  TFileSetReplacement& Set;
  ~TDiscardAtExit() { Set.Discard(); }
};

}  // namespace zarnik
