/*
 * Forwards a widget's drawing to the program's services: pictures go through the services' image
 * table onto this frame's surface, and text goes through the services' own string drawing.
 */
#include "bowling/widgets/Painter.h"

#include "bowling/resources/ImageTable.h"
#include "bowling/widgets/BowlingServices.h"

const ImageTable& Painter::Images() const {
    // Dereferences the services' image table without a check, so a Painter needs services whose
    // table is set.
    return *services.images;
}

void Painter::DrawImage(int32_t image, int32_t x, int32_t y, const Graphics::Rect* source,
                        uint32_t opacity) const {
    (void)services.images->DrawImage(surface, image, x, y, source, opacity);
}

void Painter::DrawString(const Utils::BitmapFont* font, int32_t x, int32_t y,
                         std::u16string_view text) const {
    services.DrawString(surface, font, x, y, text);
}
