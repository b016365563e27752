// Scene 4: four more flip-books in turn, then the greetings.
#include "scenes/scenes.h"

#include "scenes/scene_rules.h"

static SlideShow slideShow = {0.0f, 0};

static const SlideTable slides = {&DemoRecord::weed1Sequence, &DemoRecord::weed2Sequence,
                                  &DemoRecord::weed3Sequence, &DemoRecord::pvnSequence};

void sceneSlideShowTwo() {
    playSlideShow(slideShow, slides, 5);
}
