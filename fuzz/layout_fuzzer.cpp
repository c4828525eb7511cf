// The layout file: the XML parse and the section tree built from it, and the
// phone screens its optional places describe.

#include "fuzz/fuzz_support.h"
#include "theme/core/phone_screen.h"
#include "theme/core/theme_error.h"
#include "theme/core/theme_file.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQt(argc, argv);  // screen texts are drawn with a font
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  theme::TThemeModel model;
  try {
    model.ReadLayout(fuzz::Bytes(data, size));
  } catch (const theme::EThemeError& e) {
    fuzz::Note(e.Message());
  }
  for (const theme::TPhoneScreen& screen : theme::PhoneScreens(model)) {
    fuzz::Require(screen.Size.isValid() && screen.Size.width() <= 4096, "a screen of no size");
    for (const theme::TScreenItem& item : screen.Items) {
      fuzz::Require(item.Node != nullptr, "an element without its entry");
      fuzz::Require(theme::ScreenItemAt(screen, item.Place.center()) != nullptr || item.Place.isEmpty(),
                    "an element that cannot be clicked");
    }
    // Small screens are drawn too; large ones only cost time.
    if (screen.Size.width() * screen.Size.height() <= 64 * 64)
      (void)theme::DrawPhoneScreen(model, screen, 3);
  }
  return 0;
}
