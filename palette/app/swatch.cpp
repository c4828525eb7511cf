/*
 * Draws one colour cell and describes the same state in words for tooltips. The cell holds a plain
 * colour, a table entry given by its code, an entry the table lacks, or no colour; marks and the
 * selection frame are kept apart from that. Setters return early when nothing differs and
 * otherwise request a repaint if the picture is affected, while the texts are put together on
 * request from the current fields. Presses and menu requests leave as signals, and only while the
 * swatch is pressable.
 */
#include "palette/app/swatch.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "palette/core/color_clipboard.h"
#include "palette/core/color_code.h"

namespace palette {

TSwatch::TSwatch(QWidget* parent) : QFrame(parent) {}

void TSwatch::SetColor(const QColor& color) {
  // An equal colour alone is not enough to stop here: after SetEntry the old code must still be
  // dropped, or ValueText would go on reporting it.
  if (color_ == color && !missing_ && !code_) return;
  color_ = color;
  code_.reset();
  missing_ = false;
  update();
}

void TSwatch::SetEntry(std::optional<std::uint16_t> code) {
  // After SetColor code_ is empty too, so comparing codes alone would mistake a missing entry for
  // no change.
  if (code_ == code && missing_ == !code) return;
  code_ = code;
  missing_ = !code;
  color_ = code ? CodeToColor(*code) : QColor();
  update();
}

void TSwatch::SetFramed(bool framed) {
  if (framed_ == framed) return;
  framed_ = framed;
  update();
}

QString TSwatch::HintText() const {
  return hintSource_ ? hintSource_() : toolTip();
}

QString TSwatch::ValueText() const {
  // Tested before IsEmpty because a missing entry also leaves color_ invalid.
  if (missing_) return tr("Нет в файле цветов");
  if (IsEmpty()) return tr("Нет цвета");
  const QString rgb =
      QStringLiteral("RGB(%1, %2, %3)").arg(color_.red()).arg(color_.green()).arg(color_.blue());
  if (code_) return tr("Код %1, цвет %2").arg(CodeText(*code_), rgb);
  return tr("Цвет %1").arg(rgb);
}

void TSwatch::SetMarks(bool changed, bool differs, std::optional<std::uint16_t> comparedCode) {
  // Without a difference the code means nothing; dropping it keeps a leftover value from counting
  // as a change.
  if (!differs) comparedCode.reset();
  if (changed_ == changed && differs_ == differs && comparedCode_ == comparedCode) return;
  // The compared code appears only in the text, so going from one differing code to another is
  // stored without repainting.
  const bool repaint = changed_ != changed || differs_ != differs;
  changed_ = changed;
  differs_ = differs;
  comparedCode_ = comparedCode;
  if (repaint) update();
}

void TSwatch::SetFound(bool found) {
  if (found_ == found) return;
  found_ = found;
  update();
}

QString TSwatch::MarksText() const {
  QStringList marks;
  if (changed_) marks << tr("Изменен после открытия");
  if (differs_ && comparedCode_) {
    // The colour as Copy colour gives it, so it pastes back to the same code.
    marks << tr("Отличается от сравниваемого файла: там код %1, цвет %2")
                 .arg(CodeText(*comparedCode_), CopiedColorText(*comparedCode_));
  } else if (differs_) {
    marks << tr("Отличается от сравниваемого файла: там нет этого ID");
  }
  if (found_) marks << tr("Найден поиском");
  return marks.join(u'\n');
}

QString TSwatch::DescriptionText() const {
  const QString hint = HintText();
  const QString marks = MarksText();
  // At most one of the two has text here, so plain joining adds no stray line break.
  if (marks.isEmpty() || hint.isEmpty()) return hint + marks;
  return hint + u'\n' + marks;
}

bool TSwatch::event(QEvent* event) {
  // With neither a hint source nor marks, QFrame shows the ordinary tooltip.
  if (event->type() == QEvent::ToolTip && (hintSource_ || !MarksText().isEmpty())) {
    const QString hint = DescriptionText();
    auto* help = static_cast<QHelpEvent*>(event);
    if (hint.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), hint, this);
    }
    return true;
  }
  return QFrame::event(event);
}

void TSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A one-pixel outline reaches one pixel past its rectangle's size, hence the shrinking.
  const QRect box = rect().adjusted(0, 0, -1, -1);
  if (IsEmpty()) {
    // The window's own colours: empty on a light palette and a dark one alike.
    const QColor mid = palette().color(QPalette::Mid);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!missing_) painter.fillRect(rect(), QBrush(mid, Qt::BDiagPattern));
    painter.setPen(mid);
    painter.drawRect(box);
    if (missing_) {
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawLine(box.topLeft(), box.bottomRight());
      painter.drawLine(box.topRight(), box.bottomLeft());
    }
  } else {
    painter.fillRect(rect(), color_);
    painter.setPen(Qt::black);
    painter.drawRect(box);
  }
  // The marks stand in corners the selection frame leaves whole: changed at
  // the top left, differing at the bottom right; each in two of the
  // palette's colours, so it shows on any swatch colour.
  const int side = std::max(5, std::min(width(), height()) * 2 / 5);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The corner's side is two fifths of the shorter edge, at least 5: a 30 by 20 swatch gets 8, a
  // 10 by 10 one gets 5, not 4.
  if (changed_) {
    const QPoint corner[] = {{0, 0}, {side, 0}, {0, side}};
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawPolygon(corner, 3);
  }
  if (differs_) {
    const QPoint r = rect().bottomRight();
    const QPoint corner[] = {r, {r.x() - side, r.y()}, {r.x(), r.y() - side}};
    painter.setPen(palette().color(QPalette::Window));
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(corner, 3);
  }
  // Without this the outlines below would be filled with the last corner's brush and hide the
  // colour.
  painter.setBrush(Qt::NoBrush);
  if (found_) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
  if (framed_) {
    // Two rings, dark outside and light inside, so the frame shows on any colour.
    painter.setPen(QPen(Qt::black, 2));
    // On a 20-pixel width the dark ring covers columns 0-1 and 18-19, and the light one columns 2
    // and 17, directly inside it.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

void TSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the swatch gives no click, so a press can be abandoned by dragging away.
  if (pressable_ && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    emit Clicked();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void TSwatch::contextMenuEvent(QContextMenuEvent* event) {
  if (!pressable_) {
    QFrame::contextMenuEvent(event);
    return;
  }
  emit ContextMenuAsked(event->globalPos());
}

}  // namespace palette
