# Every library the modules build on, found once here so that each module links the same targets.
# The imported targets are made in the top folder and so are seen by every module below it.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Window, input and sound; pictures written as PNG.
pkg_check_modules(VANTOREL_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
pkg_check_modules(VANTOREL_PNG REQUIRED IMPORTED_TARGET libpng)
# The resource archives' compression.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# Layout, style and description files.
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
# The Bluetooth link stack speaks to BlueZ over the system D-Bus with sd-bus.
pkg_check_modules(VANTOREL_SDBUS REQUIRED IMPORTED_TARGET libsystemd)

# The pack tool draws the art with Cairo (the desktop icons also as SVG) and renders the bitmap fonts from DejaVu with FreeType.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-svg)
find_package(Freetype REQUIRED)
find_path(VANTOREL_DEJAVU_DIR DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
  DOC "The folder of the DejaVu fonts the data packs' bitmap fonts are rendered from"
  REQUIRED)
