#pragma once
// Opens the GraphicsMagick reader module on first use. Internal to the
// picture loader.

#include <QLibrary>
#include <QString>

#include "theme/core/picture/magick_module.h"

namespace theme::picture {

class TMagickModule {
 public:
  // Loads the module from folder. A failure is kept and reported by Read, so
  // only the formats that need the module fail, each with the reason.
  explicit TMagickModule(const QString& folder);
  TMagickModule(const TMagickModule&) = delete;
  TMagickModule& operator=(const TMagickModule&) = delete;

  bool Loaded() const { return entry_ != nullptr; }
  // Why the module could not be used, worded when asked (in the language of
  // the translation installed then); empty when it was loaded.
  QString Problem() const;
  // The picture, or TPictureDamage with the reader's or the load's reason.
  QImage Read(const TMagickRequest& request) const;

 private:
  enum class TFailure { None, NoFolder, NotLoaded, OtherVersion };

  QLibrary library_;
  TMagickEntry entry_ = nullptr;
  TFailure failure_ = TFailure::None;
  QString loaderReason_;  // QLibrary's, at the failure
};

// The module beside the running program, loaded once per process (the
// attempt too: a missing module is not looked for again on every picture).
const TMagickModule& ProgramMagickModule();

}  // namespace theme::picture
