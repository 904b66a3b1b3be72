// The font chooser of a pane: a face, a style (標準, 斜体, 太字, 太字 斜体), a size in points, the
// effects underline and strike-through, and one of the sixteen classic colours, with a sample in
// Japanese. What the user leaves alone comes back as it went in: a face that is not installed
// (a Windows face from a settings file) keeps its name, a size set in pixels its pixels, and a
// system colour such as the window-text colour stays a reference.
#pragma once

#include <QDialog>
#include <optional>

#include "ui/pane_font.h"

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace nanakamado::ui {

class FontColourDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontColourDialog(QWidget* parent = nullptr);

    // The font and colour to start from.
    void Start(const PaneFontChoice& start);
    // What OK returns: the face, size, style and effects shown, and the colour only if the user
    // picked one.
    PaneFontChoice Result() const;

    QLineEdit* FaceField() const { return faceField_; }
    QListWidget* FaceList() const { return faces_; }
    QListWidget* StyleList() const { return styles_; }
    QLineEdit* SizeField() const { return sizeField_; }
    QListWidget* SizeList() const { return sizes_; }
    QCheckBox* StrikeOutBox() const { return strikeOut_; }
    QCheckBox* UnderlineBox() const { return underline_; }
    QListWidget* ColourList() const { return colours_; }
    QLabel* Sample() const { return sample_; }
    QLabel* Hint() const { return hint_; }

    // OK: refuses a face that is not in the list or a size out of range, and says which.
    void accept() override;

private:
    // The constructor's three steps: the controls with their names and items, their places and
    // tab order, and what each change does.
    void BuildControls();
    void LayOutControls();
    void ConnectControls();
    void FillFaces(const QString& current);
    void FieldFollowsList(QListWidget* list, QLineEdit* field);
    void OnFaceTyped(const QString& text);
    void OnSizeTyped(const QString& text);
    void ShowSample();
    // The size typed, when it is a whole number of points in range.
    std::optional<int> TypedSize() const;

    QLineEdit* faceField_ = nullptr;
    QListWidget* faces_ = nullptr;
    QListWidget* styles_ = nullptr;
    QLineEdit* sizeField_ = nullptr;
    QListWidget* sizes_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QGroupBox* effects_ = nullptr;
    QListWidget* colours_ = nullptr;
    QGroupBox* sampleBox_ = nullptr;
    QLabel* sample_ = nullptr;
    QLabel* hint_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    PaneFontChoice start_;
    QString startSizeText_;
    bool colourChanged_ = false;
    bool filling_ = false;
};

// The real chooser, shown modally.
std::optional<PaneFontChoice> RunFontColourDialog(QWidget* parent, const PaneFontChoice& start);

}  // namespace nanakamado::ui
