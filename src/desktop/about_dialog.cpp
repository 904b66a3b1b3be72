#include "desktop/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/app_icon.h"
#include "desktop/build_info.h"
#include "model/random_source.h"
#include "ui/app_state.h"

namespace nanakamado::desktop {

QString AboutText() {
    return ui::ApplicationTitle() + u' ' + QString::fromUtf8(kVersionText) + QStringLiteral("\n\n") +
           QString::fromUtf8(kMakerNotice) + u'\n' + QString::fromUtf8(kMakerMailAddress) + u'\n' +
           QString::fromUtf8(kHomePageUrl);
}

QColor ColourFromValue(quint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

AboutDialog::AboutDialog(RandomSource& random, QWidget* mainWindow) : QDialog(mainWindow), random_(random) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setAccessibleName(QStringLiteral("バージョン情報"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("AboutIcon"));
    icon->setAccessibleName(QStringLiteral("アイコン"));
    icon->setPixmap(ApplicationIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    // Labels do not fill their background, so the painted gradient shows through.
    auto* text = new QLabel(AboutText(), this);
    text->setObjectName(QStringLiteral("AboutText"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("AboutOk"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Esc too: QDialog::reject
    auto* homePage = new QPushButton(QStringLiteral("&HomePage"), this);
    homePage->setObjectName(QStringLiteral("AboutHomePage"));
    homePage->setAccessibleName(QStringLiteral("ホームページを開く"));
    homePage->setAutoDefault(false);
    connect(homePage, &QPushButton::clicked, this, [this] { done(kHomePage); });

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(icon);
    body->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(homePage);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->setSpacing(16);
    layout->addLayout(body);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setFocus();

    adjustSize();
    if (mainWindow) {
        QRect frame = frameGeometry();
        frame.moveCenter(mainWindow->window()->frameGeometry().center());
        move(frame.topLeft());
    }
}

void AboutDialog::paintEvent(QPaintEvent* event) {
    // A new colour each time the whole dialog is painted (shown, uncovered, resized). A part
    // repainted alone (a label or button redrawing itself) keeps the colour, so the background
    // never falls into patches of different gradients.
    if (!bottom_.isValid() || event->rect().contains(rect())) {
        // 0 to 0xFFFFFE: never pure white, so the fade always shows.
        bottom_ = ColourFromValue(static_cast<quint32>(random_.Below(0xFFFFFF)));
    }
    QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, bottom_);
    QPainter(this).fillRect(rect(), gradient);
}

}  // namespace nanakamado::desktop
