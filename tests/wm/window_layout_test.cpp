// The main window's small controls in the faces they render in, under a window manager: the
// walk-count box shows each entry whole at its design size, and the status bar's panels fit the
// bar at every width without one text running into another.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "../ui/widget_lookup.h"
#include "../ui/window_roles.h"
#include "framed_window.h"
#include "installed_faces.h"
#include "shown_window.h"

namespace nanakamado::ui {
namespace {

using nanakamado::testing::Eventually;
using nanakamado::testing::RenderedFace;
using nanakamado::testing::RendersIn;
using nanakamado::testing::Shown;
using testing::FindChild;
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

}  // namespace
}  // namespace nanakamado::ui
