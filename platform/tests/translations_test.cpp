#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include "platform/translations.h"
#include "platform/version.h"

namespace platform {
namespace {

TEST(QtTranslation, RussianTurnsQtsStandardButtonsRussian) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QDir(folder).exists(QStringLiteral("qtbase_ru.qm")))
    GTEST_SKIP() << "Qt's Russian translation is not installed";
  QTranslator* russian = InstallQtTranslation(*QCoreApplication::instance(), QStringLiteral("ru"));
  ASSERT_NE(russian, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
  // Later tests in this process expect Qt's English texts.
  QCoreApplication::removeTranslator(russian);
  delete russian;
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(QtTranslation, MissingTranslationIsNoError) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  EXPECT_EQ(nullptr, InstallQtTranslation(*QCoreApplication::instance(), QStringLiteral("ru"),
                                          empty.path()));
}

TEST(ToolkitVersion, ComesFromTheBuild) {
  EXPECT_STREQ(ToolkitVersion(), "1.0");
}

}  // namespace
}  // namespace platform
