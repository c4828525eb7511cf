#include "theme/app/app_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>

#include "theme/app/main_form.h"

namespace theme {
namespace {

// Stands for one of the base style's standard icons and asks for it on the
// first use that needs its pictures.
class TDeferredIconEngine : public QIconEngine {
 public:
  TDeferredIconEngine(QStyle* base, QStyle::StandardPixmap which) : base_(base), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  // Asking would read the pictures; these icons are never empty in the base
  // styles, and once read the answer is the real one.
  bool isNull() override { return resolved_ && real_.isNull(); }
  QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
  QIconEngine* clone() const override {
    auto* copy = new TDeferredIconEngine(base_, which_);
    copy->real_ = real_;
    copy->resolved_ = resolved_;
    return copy;
  }

 private:
  const QIcon& Real() {
    if (!resolved_) {
      resolved_ = true;
      if (base_) real_ = base_->standardIcon(which_);
    }
    return real_;
  }

  QPointer<QStyle> base_;
  QStyle::StandardPixmap which_;
  QIcon real_;
  bool resolved_ = false;
};

}  // namespace

TAppStyle::TAppStyle() = default;

QIcon TAppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                              const QWidget* widget) const {
  if (standardIcon == SP_ToolBarHorizontalExtensionButton ||
      standardIcon == SP_ToolBarVerticalExtensionButton)
    return QIcon(new TDeferredIconEngine(baseStyle(), standardIcon));
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}

QFont PlainTextFont(QFont base) {
  base.setStyleStrategy(QFont::PreferNoShaping);
  base.setHintingPreference(QFont::PreferNoHinting);
  return base;
}

void PrepareApplication() {
  QApplication::setApplicationName(TMainForm::AppTitle);
  QApplication::setStyle(new TAppStyle);
  QApplication::setFont(PlainTextFont(QApplication::font()));
}

}  // namespace theme
