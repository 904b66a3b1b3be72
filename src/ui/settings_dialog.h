// The settings dialog Form2: the length limits, automatic sorting and close options on its first
// page, the three pane fonts on its second. It works on copies: nothing outside changes until the
// window takes the values back after OK.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "settings/app_settings.h"
#include "ui/pane_font.h"
#include "ui/spin_buttons.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace nanakamado::ui {

class Dialogs;

class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    // The dialog's fields from the record, the estimates and the panes' fonts.
    void Fill(const AppSettings& settings, int estimatedMin, int estimatedMax,
              const std::array<PaneFontChoice, 3>& paneFonts);
    // Shows the dialog modally over window: centred over it the first time, at its last place after.
    bool Run(QWidget* window);
    // Writes the dialog's values into settings after OK, in the record's field order; a group
    // without a selection leaves its field as it was.
    void StoreInto(AppSettings& settings) const;
    // The fonts of the three samples, for the panes after OK.
    std::array<PaneFontChoice, 3> ChosenFonts() const { return samples_; }

    // Where the font page's buttons run the font chooser: the window's dialogs.
    void SetDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    // Seam: the modal showing.
    void SetModalRunner(std::function<int(SettingsDialog&)> runner) { runner_ = std::move(runner); }

    SpinButtons* MinSpin() const { return upDown_[0]; }
    SpinButtons* MaxSpin() const { return upDown_[1]; }

private:
    void BuildSettingsPage(QWidget* page);
    void BuildFontPage(QWidget* page);
    void SetTabOrder(QWidget* ok, QWidget* cancel);
    // The number box rule for group g: item 1 enables the box in the window colour and its spin
    // buttons; items 0 and 2 disable them in the button-face colour; no item changes nothing.
    void ApplyNumberBoxRule(int g);
    void SetSample(int n, const PaneFontChoice& choice);
    // The font page's button n: the chooser on sample n's font; OK gives the sample the choice.
    void ChooseSampleFont(int n);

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
    Dialogs* dialogs_ = nullptr;
    bool placed_ = false;
};

}  // namespace nanakamado::ui
