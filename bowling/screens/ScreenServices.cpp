/*
 * Defines the constructor and destructor here, where the owned screen and handler types are
 * complete, as unique_ptr members require.
 */
#include "bowling/screens/ScreenServices.h"

#include "bowling/net/NetGameHandler.h"
#include "bowling/screens/EnterHighScoreForm.h"
#include "bowling/screens/HelpViewer.h"
#include "bowling/screens/HighScoreViewer.h"
#include "bowling/screens/Menu.h"
#include "bowling/screens/MultiPlayer.h"
#include "bowling/screens/SingleGame.h"

ScreenServices::ScreenServices() = default;

ScreenServices::~ScreenServices() = default;
