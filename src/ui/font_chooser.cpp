#include "ui/font_chooser.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace nanakamado::ui {
namespace {

// The classic colours' names as the user reads them, in table order.
constexpr const char* kColourCaptions[kClassicColourCount] = {
    "黒",   "栗色", "緑",     "オリーブ", "濃紺", "紫",   "青緑", "灰色",
    "銀色", "赤",   "ライム", "黄",       "青",   "赤紫", "水色", "白",
};

QIcon Swatch(std::uint32_t colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    return QIcon(pixmap);
}

}  // namespace

FontColourDialog::FontColourDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FontColourDialog"));
    setWindowTitle(QStringLiteral("フォント"));
    setAccessibleName(QStringLiteral("フォント"));

    fontPart_ = new QFontDialog(this);
    fontPart_->setObjectName(QStringLiteral("FontPart"));
    fontPart_->setWindowFlags(Qt::Widget);  // embedded, not a window of its own
    fontPart_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fontPart_->setAccessibleName(QStringLiteral("フォントの選択"));

    auto* colourLabel = new QLabel(QStringLiteral("色(&C):"), this);
    colours_ = new QListWidget(this);
    colours_->setObjectName(QStringLiteral("ColourList"));
    colours_->setAccessibleName(QStringLiteral("文字の色"));
    colourLabel->setBuddy(colours_);
    for (int i = 0; i < kClassicColourCount; ++i) {
        auto* item = new QListWidgetItem(Swatch(ClassicColour(i)), QString::fromUtf8(kColourCaptions[i]), colours_);
        item->setData(Qt::UserRole, QVariant::fromValue(ClassicColour(i)));
    }
    colours_->setFixedWidth(120);
    // Only a pick by the user counts: filling the list in Start does not, nor does the current
    // row that the list sets by itself when it takes the focus (it selects nothing).
    colours_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(colours_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling_) colourChanged_ = true;
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colourColumn = new QVBoxLayout;
    colourColumn->addWidget(colourLabel);
    colourColumn->addWidget(colours_);
    auto* row = new QHBoxLayout;
    row->addWidget(fontPart_, 1);
    row->addLayout(colourColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void FontColourDialog::Start(const PaneFontChoice& start) {
    start_ = start;
    fontPart_->setCurrentFont(start.font);
    filling_ = true;
    colours_->clearSelection();
    colours_->setCurrentRow(-1);
    for (int i = 0; i < colours_->count(); ++i) {
        if (colours_->item(i)->data(Qt::UserRole).value<std::uint32_t>() == start.colour) colours_->setCurrentRow(i);
    }
    filling_ = false;
    colourChanged_ = false;
}

PaneFontChoice FontColourDialog::Result() const {
    const QFont chosen = fontPart_->currentFont();
    PaneFontChoice result = start_;
    // Face, size and style from the chooser; the rest of the font (its strategy) as it was.
    result.font.setFamily(chosen.family());
    if (chosen.pointSizeF() > 0) result.font.setPointSizeF(chosen.pointSizeF());
    result.font.setWeight(chosen.weight() > QFont::Normal ? QFont::Bold : QFont::Normal);
    result.font.setItalic(chosen.italic());
    result.font.setUnderline(chosen.underline());
    result.font.setStrikeOut(chosen.strikeOut());
    const QList<QListWidgetItem*> picked = colours_->selectedItems();
    if (colourChanged_ && !picked.isEmpty()) result.colour = picked.front()->data(Qt::UserRole).value<std::uint32_t>();
    return result;
}

std::optional<PaneFontChoice> RunFontColourDialog(QWidget* parent, const PaneFontChoice& start) {
    FontColourDialog dialog(parent);
    dialog.Start(start);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace nanakamado::ui
