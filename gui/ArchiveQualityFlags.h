#pragma once
// The quality flags of the relational archive and of the institute bank, as the profile
// windows ask for them.
#include <functional>

#include "profiles/QualityFlags.h"

namespace zarnik {

struct TArchiveSession;
struct TBankSession;
struct TZarnikContext;

class TArchiveQualityFlags : public TQualityFlagSource {
 public:
  // The sessions are looked up at every question: the frame replaces them when it opens
  // another archive or bank.
  TArchiveQualityFlags(const TZarnikContext& context, std::function<TArchiveSession*()> archive,
                       std::function<TBankSession*()> bank);

  // Kind 1 reads the archive ("Temperature" and "Salinity" are its "Temp" and "PSal" in the
  // level table, other parameters have tables of their own); kinds 5 and 6 read the bank's
  // flag table. Levels without a value are left out.
  std::vector<TFlaggedLevel> FlaggedLevels(int castId, const std::string& parameterName) override;

 private:
  const TZarnikContext& context_;
  std::function<TArchiveSession*()> archive_;
  std::function<TBankSession*()> bank_;
};

}  // namespace zarnik
