#pragma once
// The theme being edited: the model, its undo history and its file. Every
// change goes through here as one undo step; the commands change the model
// only and say what changed through the signals, so any number of views can
// follow, and frames are named by their record's Id, which a load never
// changes.

#include <QImage>
#include <QObject>
#include <QString>
#include <vector>

#include "theme/core/encodings.h"
#include "theme/core/theme_file.h"

class QUndoStack;

namespace theme {

enum class TThemeText { ThemeName, Author, PhoneModel };

class TThemeDocument : public QObject {
  Q_OBJECT
 public:
  // The preview icon where a frame Id is expected.
  static constexpr int kPreviewId = -1;

  explicit TThemeDocument(QObject* parent = nullptr);
  ~TThemeDocument() override;

  TThemeModel& Model() { return model_; }
  const TThemeModel& Model() const { return model_; }
  QUndoStack& History() { return *history_; }

  // The file the theme was loaded from or last saved to; empty for none.
  const QString& FileName() const { return fileName_; }
  // Differs from its file: the history away from its clean point, or a
  // theme that no file holds (a load that failed part way).
  bool IsModified() const;

  // Throw EThemeError. A load that fails after part of a regular file was
  // read leaves that part, as a theme no file holds; one that fails at once
  // leaves the theme as it was. Either way a new history begins.
  void Load(const QString& path);
  // On success the file becomes the theme's file and the clean point.
  void Save(const QString& path);
  // A theme from scratch for the layout; a new history.
  void New();
  // The bytes of a recovery copy as the theme of fileName (empty: none),
  // differing from that file; a new history. Fails as Load does.
  void Recover(const QByteArray& bytes, const QString& fileName);

  // The frame (or kPreviewId: the preview) with that Id; null for none.
  TSectionNode* Frame(int id);

  // Edits, each one undo step; one that changes nothing records nothing.
  // Typing into a header field, or into a frame's key, merges into one step
  // per field for as long as nothing else comes between, and a field typed
  // back to what it was leaves no step.
  void SetHeader(TThemeText field, const QString& text);
  void StoreColor(int index, TRgb rgb);
  void SetPicture(int frameId, const QImage& picture);
  // A picture whose transparent pixels are painted in key: picture,
  // transparency on and key, as one undo step.
  void SetKeyedPicture(int frameId, const QImage& picture, const QString& key);
  // Pictures for several frames as one undo step, each as SetPicture, or
  // as SetKeyedPicture where its Key is not empty.
  struct TFramePicture {
    int FrameId = 0;
    QImage Picture;
    QString Key;
  };
  void SetFramePictures(const std::vector<TFramePicture>& frames);
  void SetTransparent(int frameId, bool on);
  void SetKey(int frameId, const QString& key);

  // What a field holds in the model.
  QString Header(TThemeText field) const;

 signals:
  void HeaderChanged(theme::TThemeText field);
  void ColorChanged(int index);
  // A frame's picture, transparency flag or key (kPreviewId: the preview).
  void FrameChanged(int frameId);
  // A load, a failed load or a new theme: everything may differ.
  void Reset();
  // The file name, or whether the theme differs from its file.
  void StateChanged();

 private:
  friend class TDocumentCommand;
  void SetHeaderValue(TThemeText field, const QString& text);
  void StartHistory(const QString& fileName, bool modified);
  // "Load frame K of CAPTION" and the like need the frame's icon and place.
  QString FrameCaption(int frameId, int* number = nullptr) const;

  TThemeModel model_;
  QUndoStack* history_;
  QString fileName_;
  bool modifiedWithoutHistory_ = false;
};

}  // namespace theme
