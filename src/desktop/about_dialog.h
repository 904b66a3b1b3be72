// The version dialog: title and version, the maker's notice, mail address and home page, over a
// background that fades from white to a new random colour each time it is painted.
#pragma once

#include <QColor>
#include <QDialog>

namespace nanakamado {
class RandomSource;
}

namespace nanakamado::desktop {

// The dialog's five lines.
QString AboutText();

// A colour value as the dialog draws it: red in the lowest byte, green next, blue third.
QColor ColourFromValue(quint32 value);

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // The result when closed with "&HomePage".
    static constexpr int kHomePage = 2;

    // `random` is the program's one random source; it must outlive the dialog.
    AboutDialog(RandomSource& random, QWidget* mainWindow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RandomSource& random_;
    QColor bottom_;  // of the gradient painted last
};

}  // namespace nanakamado::desktop
