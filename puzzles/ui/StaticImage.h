#pragma once

#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowLook.h"

namespace UI {

// A picture of the renderer's, drawn at the window's corner; the window takes the picture's
// size when it is set. A source rectangle with a width and a height shows only that part.
class StaticImage : public Window {
public:
    StaticImage(Window* parent, WindowManager* manager, UIParams* params);
    StaticImage(Window* parent, const String& elementName);

    void Draw() override;
    // "src", then the base keys.
    void LoadParams(UIParams* params) override;
    void CreateDefaultLook() override;
    [[nodiscard]] const char* ClassName() const override { return "StaticImage"; }
    // image "name" [missing] [hidden]
    [[nodiscard]] std::string Describe() const override;

    // Stores name and looks it up; when the renderer knows the picture's size the window takes
    // it. A name the renderer lacks leaves the size as it is.
    void SetImage(const String& name);
    [[nodiscard]] const String& ImageName() const { return imageName; }
    [[nodiscard]] int32_t ImageIndex() const { return imageIndex; }
    // The part shown; (0, 0, 0, 0) shows the whole picture.
    void SetSourceRect(const Graphics::Rect& rect);
    [[nodiscard]] const Graphics::Rect& SourceRect() const { return source; }

private:
    String imageName;
    int32_t imageIndex = -1;
    Graphics::Rect source{0, 0, 0, 0};
};

class LStaticImage : public WindowLook {
public:
    void Draw(Window* window) override;
};

} // namespace UI
