// The settings dialog Form2: the length limits, automatic sorting and close options on its first
// page, the three pane fonts on its second. It works on copies: nothing outside changes until the
// window takes the values back after OK.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "settings/app_settings.h"
#include "ui/font_chooser.h"
#include "ui/pane_font.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace nanakamado::ui {

// Spin buttons attached to a number box: they step the position by 1 within the range without
// wrapping, as do the arrow keys in the box; a whole number within the range typed into the box
// becomes the position, anything else is not taken.
class SpinButtons : public QWidget {
    Q_OBJECT

public:
    SpinButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent);
    int Position() const;
    void SetPosition(int position);  // clamped to the range; the box shows it
    void Step(int delta);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_, maximum_, position_;
};

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // The dialog's fields from the record, the estimates and the panes' fonts.
    void Fill(const AppSettings& settings, int estimatedMin, int estimatedMax,
              const std::array<PaneFontChoice, 3>& paneFonts);
    // Shows the dialog modally over window: centred over it the first time, at its last place after.
    bool Run(QWidget* window);
    // The values to take back after OK, in the record's field order; a group without a selection
    // leaves its field as it was.
    void TakeBack(AppSettings& settings) const;
    std::array<PaneFontChoice, 3> SampleFonts() const { return samples_; }

    // Font chooser n (0–2), shared by the font page and the panes' context menus.
    std::optional<PaneFontChoice> ChooseFont(int n, QWidget* parent, const PaneFontChoice& start);

    // Seams: the modal showing and the font choosers.
    void SetModalRunner(std::function<int(SettingsDialog&)> runner) { runner_ = std::move(runner); }
    void SetFontChooser(FontChooserRun chooser) { chooser_ = std::move(chooser); }

    SpinButtons* MinSpin() const { return upDown_[0]; }
    SpinButtons* MaxSpin() const { return upDown_[1]; }

private:
    void BuildSettingsPage(QWidget* page);
    void BuildFontPage(QWidget* page);
    void SetTabOrder(QWidget* ok, QWidget* cancel);
    // The number box rule for group g: item 1 enables the box in the window colour and its spin
    // buttons; items 0 and 2 disable them in the button-face colour; no item changes nothing.
    void RadioGroupClick(int g);
    void SetSample(int n, const PaneFontChoice& choice);
    void ButtonFontClick(int n);

    QTabWidget* pages_ = nullptr;
    std::array<QButtonGroup*, 2> groups_{};
    std::array<QRadioButton*, 2> estimateItems_{};
    std::array<QLineEdit*, 2> edits_{};
    std::array<SpinButtons*, 2> upDown_{};
    QCheckBox* inputSort_ = nullptr;
    QCheckBox* outputSort_ = nullptr;
    QCheckBox* closeQuery_ = nullptr;
    QCheckBox* saveStatus_ = nullptr;
    std::array<QLabel*, 3> sampleLabels_{};
    std::array<QPushButton*, 3> fontButtons_{};
    std::array<PaneFontChoice, 3> samples_;
    std::function<int(SettingsDialog&)> runner_;
    FontChooserRun chooser_;
    bool placed_ = false;
};

}  // namespace nanakamado::ui
