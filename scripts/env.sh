# Sourced by the run and test scripts: where the project is and how headless runs see the machine.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export SDL_FRAMEBUFFER_ACCELERATION=0
jobs=$(nproc 2>/dev/null || echo 2)
