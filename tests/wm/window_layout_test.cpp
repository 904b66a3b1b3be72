// The main window's small controls in the faces they render in, under a window manager: the
// walk-count box shows each entry whole at its design size, the status bar's panels fit the bar at
// every width without one text running into another, and a message too long for its panel gives
// way where it matters least.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include "../ui/widget_lookup.h"
#include "../ui/window_roles.h"
#include "framed_window.h"
#include "installed_faces.h"
#include "shown_window.h"
#include "ui/status_label.h"

namespace nanakamado::ui {
namespace {

using nanakamado::testing::Eventually;
using nanakamado::testing::RenderedFace;
using nanakamado::testing::RendersIn;
using nanakamado::testing::Shown;
using testing::FindChild;
using testing::kExtractButton;
using testing::kInputPane;
using testing::kStatusBar;
using testing::kStatusPanels;
using testing::kWalkCountBox;

using WindowLayoutTest = ShownWindowTest;

TEST_F(WindowLayoutTest, TheWalkCountBoxShowsEveryEntryWholeAtItsDesignSize) {
    auto* box = FindChild<QComboBox>(*window, kWalkCountBox);
    EXPECT_EQ(box->geometry(), QRect(5, 4, 89, 23)) << Shown(box->geometry());
    // ＭＳ Ｐゴシック at 15 pixels, drawn in the proportional IPA gothic.
    EXPECT_EQ(box->font().pixelSize(), 15);
    EXPECT_TRUE(RendersIn(box->font(), "IPAPGothic")) << RenderedFace(box->font()).toStdString();
    const char* const entries[] = {"     10回", "   100回", " 1,000回", "10,000回"};
    ASSERT_EQ(box->count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(entries[i]);
        box->setCurrentIndex(i);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(entries[i]));
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.currentText = box->currentText();
        option.subControls = QStyle::SC_All;
        QStyle* style = box->style();
        const QRect text = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        // The entry is drawn a pixel inside its field, and cut at the field's edge.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()) + 2, text.width())
            << "field " << Shown(text);
        // The arrow stands clear of the text, whole inside the box.
        EXPECT_LT(text.right(), arrow.left()) << Shown(text) << " / " << Shown(arrow);
        EXPECT_TRUE(box->rect().contains(arrow)) << Shown(arrow);
        EXPECT_GE(arrow.width(), 11);
    }
}

TEST_F(WindowLayoutTest, TheStatusPanelsFitTheBarAtEveryWidthAndNeverOverlap) {
    CommandHost& host = window->Host();
    host.SetStatus(StatusPanel::InputLines, QStringLiteral("1395行"));
    host.SetStatus(StatusPanel::Words, QStringLiteral("549個"));
    host.SetStatus(StatusPanel::Results, QStringLiteral("10000個"));
    host.SetStatus(StatusPanel::Message, QStringLiteral("sample-utf8.txt を読込みました。"));
    auto* bar = FindChild<QStatusBar>(*window, kStatusBar);
    for (const int width : {511, 700, 330, 250, 200, 120, 60}) {
        SCOPED_TRACE(width);
        window->resize(width, window->height());
        ASSERT_TRUE(Eventually([&] { return bar->width() == window->width(); })) << bar->width();
        QList<QRect> shown;
        for (int i = 0; i < 4; ++i) {
            auto* panel = FindChild<QLabel>(*bar, kStatusPanels[i]);
            if (!panel->isVisible()) continue;
            // Wholly on the bar, never under another panel.
            const QRect at = panel->geometry();
            EXPECT_TRUE(bar->rect().contains(at)) << i << ": " << Shown(at) << " on " << Shown(bar->rect());
            for (const QRect& other : shown) EXPECT_FALSE(at.intersects(other)) << i << ": " << Shown(at);
            shown.append(at);
        }
        // Panels 0–2 keep their 80 pixels while the bar has room for them; panel 3 takes the rest,
        // to the bar's edge.
        if (width >= 3 * 82) {
            ASSERT_GE(shown.size(), 3);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i].width(), 80) << i;
        }
        if (width > 3 * 82) {
            ASSERT_EQ(shown.size(), 4);
            EXPECT_EQ(shown[3].right(), bar->rect().right());
        }
        EXPECT_FALSE(shown.isEmpty());
    }
}

TEST_F(WindowLayoutTest, ALongFileNameGivesWayInItsMiddleSoTheOutcomeStaysReadable) {
    const QString longName = QStringLiteral("カタカナ語の見本になる長い名前のテキストファイル_第二版_2026年1月5日.txt");
    ASSERT_EQ(longName.size(), 42);
    const QString outcome = QStringLiteral(" から抽出しました。");
    enum class Shown { Whole, NameShortened, EndShortened };
    const struct {
        QString name;
        int width;
        Shown shown;
    } cases[] = {
        {QStringLiteral("a.txt"), 511, Shown::Whole},
        {longName, 511, Shown::NameShortened},
        {longName, 400, Shown::NameShortened},
        {longName, 300, Shown::EndShortened},  // the outcome alone is wider than the panel
    };
    auto* bar = FindChild<QStatusBar>(*window, kStatusBar);
    auto* panel = FindChild<StatusLabel>(*bar, kStatusPanels[3]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " at " + std::to_string(c.width));
        window->resize(c.width, window->height());
        ASSERT_TRUE(Eventually([&] { return bar->width() == window->width(); })) << bar->width();
        // Extract from the text of one file, which names it.
        window->Host().State().SourceFileName = QStringLiteral("/home/user/") + c.name;
        FindChild<QPlainTextEdit>(*window, kInputPane)->setPlainText(QStringLiteral("コーヒーとキャラメル\n"));
        FindChild<QPushButton>(*window, kExtractButton)->click();
        const QString whole = c.name + outcome;
        ASSERT_TRUE(Eventually([&] { return panel->text() == whole; })) << panel->text().toStdString();

        const QString shown = panel->ShownText();
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->contentsRect().width()) << shown.toStdString();
        switch (c.shown) {
            case Shown::Whole: EXPECT_EQ(shown, whole); break;
            case Shown::NameShortened: {
                // The name's beginning and end on either side of the ellipsis, then the outcome whole.
                ASSERT_TRUE(shown.endsWith(outcome)) << shown.toStdString();
                const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
                ASSERT_GT(ellipsis, 0) << shown.toStdString();
                EXPECT_TRUE(c.name.startsWith(shown.left(ellipsis))) << shown.toStdString();
                EXPECT_TRUE(c.name.endsWith(shown.mid(ellipsis + 1).chopped(outcome.size()))) << shown.toStdString();
                break;
            }
            case Shown::EndShortened:
                EXPECT_TRUE(shown.startsWith(c.name.front())) << shown.toStdString();
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
                break;
        }
        // The whole text for a screen reader, and in the tooltip wherever the panel shortens it.
        EXPECT_EQ(panel->accessibleName(), whole);
        QToolTip::hideText();
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(panel, &hover);
        EXPECT_EQ(QToolTip::text(), c.shown == Shown::Whole ? QString() : whole);
    }
}

}  // namespace
}  // namespace nanakamado::ui
