/*
 * Hands out placeholder icons for the two extension buttons and passes other requests on to
 * QProxyStyle. A placeholder remembers the base style and which icon it stands for; its drawing
 * and size calls go through Icon(), which fetches the real icon once and keeps it.
 */
#include "platform/deferred_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace platform {
namespace {

// Stands for one of a style's standard icons and fetches it from that style
// the first time its pictures are needed.
class TLateIconEngine : public QIconEngine {
 public:
  TLateIconEngine(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // Answered without fetching: a style's extension icons are never empty.
  bool isNull() override { return fetched_ && icon_.isNull(); }
  QString key() const override { return QStringLiteral("TLateIconEngine"); }
  // A copy made before the fetch does its own later; one made after it starts with the fetched
  // icon.
  QIconEngine* clone() const override {
    auto* copy = new TLateIconEngine(style_, which_);
    copy->icon_ = icon_;
    copy->fetched_ = fetched_;
    return copy;
  }

 private:
  const QIcon& Icon() {
    if (!fetched_) {
      // Set even when the style is gone: the icon then stays empty, is not asked for again, and
      // isNull reports it.
      fetched_ = true;
      if (style_) icon_ = style_->standardIcon(which_);
    }
    return icon_;
  }

  // Turns null when the style is destroyed, since an icon can outlive it.
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QIcon icon_;
  bool fetched_ = false;
};

}  // namespace

QIcon TDeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                       const QWidget* widget) const {
  // QIcon takes ownership of the engine. option and widget are not handed to it, as they may not
  // outlive this call.
  if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
    return QIcon(new TLateIconEngine(baseStyle(), which));
  return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace platform
