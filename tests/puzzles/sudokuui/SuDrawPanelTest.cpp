// The scratch overlay's strokes: free lines keep every segment of a drag, arrows only the line
// from the press to the release.
#include "puzzles/sudokuui/SuDrawPanel.h"
#include "puzzles/ui/UIParams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

UI::MouseEventArgs At(int32_t x, int32_t y) {
    return UI::MouseEventArgs(nullptr, x, y, 1);
}

TEST(SuDrawPanel, AFreeLineKeepsEverySegmentAnArrowOnlyPressToRelease) {
    struct Case {
        int32_t pen;
        size_t strokes;
    };
    for (const Case c : {Case{2, 50}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.pen);
        std::vector<uint8_t> compiled;
        UI::UIXMLParamsBinary params(compiled);
        SuDrawPanel panel(nullptr, nullptr, &params);
        panel.SetSize(200, 200);
        panel.SetPen(c.pen);
        // A move before any press draws nothing.
        EXPECT_TRUE(panel.OnMouseMove(At(5, 5)));
        EXPECT_TRUE(panel.Strokes().empty());
        EXPECT_TRUE(panel.OnMouseDown(At(10, 10)));
        for (int32_t i = 1; i <= 50; ++i)
            EXPECT_TRUE(panel.OnMouseMove(At(10 + i, 10 + i / 2)));
        EXPECT_TRUE(panel.OnMouseUp(At(60, 35)));
        ASSERT_EQ(panel.Strokes().size(), c.strokes);
        const SuDrawPanel::Stroke& first = panel.Strokes().front();
        const SuDrawPanel::Stroke& last = panel.Strokes().back();
        EXPECT_EQ(first.pen, c.pen);
        EXPECT_EQ(first.x0, 10);
        EXPECT_EQ(first.y0, 10);
        EXPECT_EQ(last.x1, 60);
        EXPECT_EQ(last.y1, 35);
        if (c.pen == 2) {
            // The segments join up: each starts where the one before ended.
            for (size_t k = 1; k < panel.Strokes().size(); ++k) {
                EXPECT_EQ(panel.Strokes()[k].x0, panel.Strokes()[k - 1].x1);
                EXPECT_EQ(panel.Strokes()[k].y0, panel.Strokes()[k - 1].y1);
            }
        }
        // A release without a press adds nothing.
        EXPECT_TRUE(panel.OnMouseUp(At(1, 1)));
        EXPECT_EQ(panel.Strokes().size(), c.strokes);
        panel.ClearStrokes();
        EXPECT_TRUE(panel.Strokes().empty());
    }
}

TEST(SuDrawPanel, NothingIsDrawnOffTheSheet) {
    std::vector<uint8_t> compiled;
    UI::UIXMLParamsBinary params(compiled);
    SuDrawPanel panel(nullptr, nullptr, &params);
    panel.SetSize(100, 80);
    // An arrow released beyond the sheet is taken back.
    for (int32_t pen : {0, 1}) {
        panel.SetPen(pen);
        EXPECT_TRUE(panel.OnMouseDown(At(10, 10)));
        EXPECT_TRUE(panel.OnMouseMove(At(150, 40)));
        EXPECT_TRUE(panel.OnMouseUp(At(150, 40)));
        EXPECT_TRUE(panel.Strokes().empty()) << pen;
    }
    // A free line dragged beyond it runs along its edge.
    panel.SetPen(2);
    EXPECT_TRUE(panel.OnMouseDown(At(90, 70)));
    EXPECT_TRUE(panel.OnMouseMove(At(130, 75)));
    EXPECT_TRUE(panel.OnMouseMove(At(140, 200)));
    EXPECT_TRUE(panel.OnMouseMove(At(-20, -5)));
    EXPECT_TRUE(panel.OnMouseUp(At(-20, -5)));
    ASSERT_EQ(panel.Strokes().size(), 3u);
    for (const SuDrawPanel::Stroke& s : panel.Strokes()) {
        for (int32_t x : {s.x0, s.x1})
            EXPECT_TRUE(x >= 0 && x < 100) << x;
        for (int32_t y : {s.y0, s.y1})
            EXPECT_TRUE(y >= 0 && y < 80) << y;
    }
}

} // namespace
