// How the background drifts when the level map starts scrolling, the Integer value of
// "UPDATE_BACKGROUND": the picture follows the chain a little and then glides back.
#pragma once

enum class BackgroundMove {
    Lower = 3, // the chain starts moving down
    Raise = 4, // the chain starts moving up
};
