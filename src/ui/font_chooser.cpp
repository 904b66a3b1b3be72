#include "ui/font_chooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "text/collation.h"
#include "ui/japanese_faces.h"
#include "ui/window_widgets.h"

namespace nanakamado::ui {
namespace {

// The classic colours' names as the user reads them, in table order.
constexpr const char* kColourCaptions[kClassicColourCount] = {
    "黒",   "栗色", "緑",     "オリーブ", "濃紺", "紫",   "青緑", "灰色",
    "銀色", "赤",   "ライム", "黄",       "青",   "赤紫", "水色", "白",
};

// The styles the settings file can hold, in the order bold × 2 + italic.
constexpr const char* kStyleCaptions[] = {"標準", "斜体", "太字", "太字 斜体"};

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

const QString kSampleText = QStringLiteral("あア亜Aa");

// A swatch with a grey edge, so that white shows on a white list.
QIcon Swatch(std::uint32_t colour) {
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

int StyleRow(const QFont& font) {
    return (font.weight() > QFont::Normal ? 2 : 0) + (font.italic() ? 1 : 0);
}

template <typename T>
T* Named(T* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A caption above a field, with the field as its buddy.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The row whose text equals text, letter case ignored; else the first that starts with it.
int MatchingRow(const QListWidget* list, const QString& text, bool exactOnly) {
    int prefix = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->item(i)->text();
        if (item.compare(text, Qt::CaseInsensitive) == 0) return i;
        if (prefix < 0 && !text.isEmpty() && item.startsWith(text, Qt::CaseInsensitive)) prefix = i;
    }
    return exactOnly ? -1 : prefix;
}

// "Nimbus Sans [UKWN]" → "Nimbus Sans": Qt tags a family with its maker where makers' files differ.
QString WithoutFoundry(const QString& family) {
    static const QRegularExpression tag(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(family).remove(tag);
}

// Whether the face draws the letters it claims: a face of signs may map them to empty glyphs
// (esint10's letters draw nothing beside its integral signs). Asked once a run for each family.
bool DrawsLetters(const QString& family) {
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.cend()) return *found;
    const QRawFont font = QRawFont::fromFont(QFont(family));
    bool draws = false;
    for (const char16_t letter : {u'A', u'a', u'ア'}) {
        if (!font.supportsCharacter(QChar(letter))) continue;
        const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(letter)));
        draws = draws || (!glyphs.isEmpty() && !font.boundingRect(glyphs.front()).isEmpty());
    }
    known.insert(family, draws);
    return draws;
}

void SelectRow(QListWidget* list, int row) {
    list->setCurrentRow(row);
    if (row >= 0) list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
}

}  // namespace

FontColourDialog::FontColourDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FontColourDialog"));
    setWindowTitle(QStringLiteral("フォント"));
    setAccessibleName(QStringLiteral("フォント"));
    // One look wherever it is opened: its own groups' style, not one of the window that opens it.
    setStyleSheet(FramedGroupBoxStyle());
    BuildControls();
    LayOutControls();
    ConnectControls();
}

void FontColourDialog::BuildControls() {
    faceField_ = Named(new QLineEdit(this), "FaceField", QStringLiteral("フォント名"));
    faces_ = Named(new QListWidget(this), "FaceList", QStringLiteral("フォント名の一覧"));
    styles_ = Named(new QListWidget(this), "StyleList", QStringLiteral("スタイル"));
    for (const char* caption : kStyleCaptions) styles_->addItem(QString::fromUtf8(caption));
    sizeField_ = Named(new QLineEdit(this), "SizeField", QStringLiteral("サイズ"));
    sizeField_->setValidator(new QIntValidator(1, kLargestFontSize, sizeField_));
    sizes_ = Named(new QListWidget(this), "SizeList", QStringLiteral("サイズの一覧"));
    for (const int size : kSizes) sizes_->addItem(QString::number(size));
    for (QListWidget* list : {faces_, styles_, sizes_}) list->setFocusPolicy(Qt::ClickFocus);

    effects_ = Named(new QGroupBox(QStringLiteral("効果"), this), "Effects", QStringLiteral("効果"));
    strikeOut_ =
        Named(new QCheckBox(QStringLiteral("取り消し線(&K)"), effects_), "StrikeOut", QStringLiteral("取り消し線"));
    underline_ = Named(new QCheckBox(QStringLiteral("下線(&U)"), effects_), "Underline", QStringLiteral("下線"));

    colours_ = Named(new QListWidget(this), "ColourList", QStringLiteral("文字の色"));
    for (int i = 0; i < kClassicColourCount; ++i) {
        auto* item = new QListWidgetItem(Swatch(ClassicColour(i)), QString::fromUtf8(kColourCaptions[i]), colours_);
        item->setData(Qt::UserRole, QVariant::fromValue(ClassicColour(i)));
    }
    colours_->setSelectionMode(QAbstractItemView::SingleSelection);

    sampleBox_ = Named(new QGroupBox(QStringLiteral("見本"), this), "SampleBox", QStringLiteral("見本"));
    sample_ = Named(new QLabel(kSampleText, sampleBox_), "Sample", QStringLiteral("見本"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    sample_->setAutoFillBackground(true);
    sample_->setMinimumSize(160, 60);

    hint_ = Named(new QLabel(this), "Hint", QStringLiteral("入力の誤り"));
    hint_->setWordWrap(true);
    hint_->hide();

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    // Its caption in Japanese even where Qt's translation is missing.
    buttons_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons_->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("キャンセル"));
}

void FontColourDialog::LayOutControls() {
    auto* effectsLayout = new QVBoxLayout(effects_);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);
    auto* sampleLayout = new QVBoxLayout(sampleBox_);
    sampleLayout->addWidget(sample_);

    auto* grid = new QGridLayout;
    grid->addWidget(Caption(QStringLiteral("フォント名(&F):"), faceField_, this), 0, 0);
    grid->addWidget(Caption(QStringLiteral("スタイル(&Y):"), styles_, this), 0, 1);
    grid->addWidget(Caption(QStringLiteral("サイズ(&S):"), sizeField_, this), 0, 2);
    grid->addWidget(faceField_, 1, 0);
    grid->addWidget(styles_, 1, 1, 2, 1);
    grid->addWidget(sizeField_, 1, 2);
    grid->addWidget(faces_, 2, 0);
    grid->addWidget(sizes_, 2, 2);
    auto* effectsColumn = new QVBoxLayout;
    effectsColumn->addWidget(effects_);
    effectsColumn->addWidget(Caption(QStringLiteral("色(&C):"), colours_, this));
    effectsColumn->addWidget(colours_);
    grid->addLayout(effectsColumn, 3, 0);
    grid->addWidget(sampleBox_, 3, 1, 1, 2, Qt::AlignTop);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    faces_->setMinimumWidth(180);
    styles_->setMinimumWidth(90);
    sizeField_->setMaximumWidth(70);
    sizes_->setMaximumWidth(70);
    colours_->setFixedHeight(120);
    faces_->setMinimumHeight(160);
    sampleBox_->setFixedHeight(110);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint_);
    layout->addWidget(buttons_);
    setTabOrder(faceField_, styles_);
    setTabOrder(styles_, sizeField_);
    setTabOrder(sizeField_, strikeOut_);
    setTabOrder(strikeOut_, underline_);
    setTabOrder(underline_, colours_);
    styles_->setFocusPolicy(Qt::StrongFocus);
}

void FontColourDialog::ConnectControls() {
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(faceField_, &QLineEdit::textEdited, this, &FontColourDialog::OnFaceTyped);
    FieldFollowsList(faces_, faceField_);
    connect(sizeField_, &QLineEdit::textEdited, this, &FontColourDialog::OnSizeTyped);
    FieldFollowsList(sizes_, sizeField_);
    connect(styles_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
    connect(strikeOut_, &QCheckBox::toggled, this, [this] { ShowSample(); });
    connect(underline_, &QCheckBox::toggled, this, [this] { ShowSample(); });
    // Only a pick by the user counts: filling the list in Start does not, nor does the current
    // row that the list sets by itself when it takes the focus (it selects nothing).
    connect(colours_, &QListWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        colourChanged_ = true;
        ShowSample();
    });
}

void FontColourDialog::FillFaces(const QString& current) {
    QStringList families;
    for (const QString& listed : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(listed)) continue;
        // A family that several makers' files hold is listed once, without their tags.
        const QString family = WithoutFoundry(listed);
        if (families.contains(family, Qt::CaseInsensitive)) continue;
        // A face of symbols (dingbats, mathematical signs) draws its letters as pictures, and one
        // for other scripts draws no word a writer of Japanese types.
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(listed);
        if (systems.contains(QFontDatabase::Symbol)) continue;
        if (!systems.contains(QFontDatabase::Japanese) && !systems.contains(QFontDatabase::Latin)) continue;
        if (DrawsLetters(listed)) families.append(family);
    }
    QStringList more = ListedWindowsFaces();
    // A face that is not installed (one from a settings file written elsewhere) is still the
    // current choice: it stands in the list, in its place.
    if (!current.isEmpty()) more.append(current);
    for (const QString& face : more) {
        if (!families.contains(face, Qt::CaseInsensitive)) families.append(face);
    }
    // In Japanese dictionary order, as a Japanese system lists its faces: ＭＳ ゴシック among the M.
    const LineCollator collator;
    std::sort(families.begin(), families.end(), [&](const QString& a, const QString& b) {
        return collator.Compare(a.toStdU16String(), b.toStdU16String()) < 0;
    });
    faces_->clear();
    faces_->addItems(families);
}

void FontColourDialog::Start(const PaneFontChoice& start) {
    start_ = start;
    filling_ = true;
    const QString face = start.font.family();
    FillFaces(face);
    faceField_->setText(face);
    SelectRow(faces_, MatchingRow(faces_, face, true));
    styles_->setCurrentRow(StyleRow(start.font));
    startSizeText_ = QString::number(PointSizeOf(start.font));
    sizeField_->setText(startSizeText_);
    SelectRow(sizes_, MatchingRow(sizes_, startSizeText_, true));
    strikeOut_->setChecked(start.font.strikeOut());
    underline_->setChecked(start.font.underline());
    colours_->clearSelection();
    colours_->setCurrentRow(-1);
    for (int i = 0; i < colours_->count(); ++i) {
        if (colours_->item(i)->data(Qt::UserRole).value<std::uint32_t>() == start.colour) colours_->setCurrentRow(i);
    }
    filling_ = false;
    colourChanged_ = false;
    ShowSample();
    faceField_->setFocus();
    faceField_->selectAll();
}

// A list item the user moves to or clicks goes into its field (not while the list is being
// filled, nor while the user types in the field, which moves the list itself).
void FontColourDialog::FieldFollowsList(QListWidget* list, QLineEdit* field) {
    connect(list, &QListWidget::currentTextChanged, this, [this, field](const QString& text) {
        if (filling_ || text.isEmpty() || field->hasFocus()) return;
        field->setText(text);
        ShowSample();
    });
    connect(list, &QListWidget::itemClicked, this, [this, field](QListWidgetItem* item) {
        field->setText(item->text());
        ShowSample();
    });
}

void FontColourDialog::OnFaceTyped(const QString& text) {
    hint_->hide();
    filling_ = true;
    SelectRow(faces_, MatchingRow(faces_, text.trimmed(), false));
    filling_ = false;
    ShowSample();
}

void FontColourDialog::OnSizeTyped(const QString& text) {
    hint_->hide();
    filling_ = true;
    SelectRow(sizes_, MatchingRow(sizes_, text.trimmed(), true));
    filling_ = false;
    ShowSample();
}

std::optional<int> FontColourDialog::TypedSize() const {
    bool number = false;
    const int size = sizeField_->text().trimmed().toInt(&number);
    if (!number || size < 1 || size > kLargestFontSize) return std::nullopt;
    return size;
}

PaneFontChoice FontColourDialog::Result() const {
    PaneFontChoice result = start_;
    QFont& font = result.font;
    const QString face = faceField_->text().trimmed();
    if (!face.isEmpty() && face != start_.font.family()) font.setFamily(face);
    // A size or style left alone keeps its form: pixels stay pixels, a semi-bold weight stays.
    if (sizeField_->text().trimmed() != startSizeText_) {
        if (const auto size = TypedSize()) font.setPointSize(*size);
    }
    const int style = styles_->currentRow();
    if (style >= 0 && style != StyleRow(start_.font)) {
        font.setWeight(style >= 2 ? QFont::Bold : QFont::Normal);
        font.setItalic(style % 2 == 1);
    }
    font.setUnderline(underline_->isChecked());
    font.setStrikeOut(strikeOut_->isChecked());
    const QList<QListWidgetItem*> picked = colours_->selectedItems();
    if (colourChanged_ && !picked.isEmpty()) result.colour = picked.front()->data(Qt::UserRole).value<std::uint32_t>();
    return result;
}

void FontColourDialog::ShowSample() {
    const PaneFontChoice shown = Result();
    sample_->setFont(shown.font);
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::WindowText, ResolveColour(shown.colour, QApplication::palette()));
    sample_->setPalette(palette);
}

void FontColourDialog::accept() {
    // Only a face of the list and a size in range can be taken; the hint says what to mend.
    QLineEdit* wrong = nullptr;
    if (MatchingRow(faces_, faceField_->text().trimmed(), true) < 0) {
        wrong = faceField_;
        hint_->setText(QStringLiteral("一覧にあるフォント名を指定してください。"));
    } else if (!TypedSize()) {
        wrong = sizeField_;
        hint_->setText(QStringLiteral("サイズは 1 から %1 までの整数で指定してください。").arg(kLargestFontSize));
    }
    if (wrong == nullptr) return QDialog::accept();
    hint_->show();
    wrong->setFocus();
    wrong->selectAll();
}

std::optional<PaneFontChoice> RunFontColourDialog(QWidget* parent, const PaneFontChoice& start) {
    FontColourDialog dialog(parent);
    dialog.Start(start);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace nanakamado::ui
