// The OpenGL state set once at start-up.
#include "driver/render_state.h"

#include <SFML/OpenGL.hpp>
#include <GL/glu.h>

void setRenderState() {
    glViewport(0, 0, 1280, 720);
    // A 90° vertical field at the 1280:720 aspect, about 1.78, with depth from 0.0001 to 100.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near plane is a single-precision value widened to double, as the scenes were tuned with.
    gluPerspective(90.0, 1280.0 / 720.0, static_cast<double>(0.0001f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a surface drawn again at the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);

    // w = 1 makes light 0 positional, one unit down -z in eye space, because the model-view matrix
    // is still the identity when it is set.
    const GLfloat lightPosition[] = {0.0f, 0.0f, -1.0f, 1.0f};
    const GLfloat lightAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat lightDiffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat lightSpecular[] = {0.5f, 0.5f, 0.5f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);

    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);

    const GLfloat fogColour[] = {1.0f, 0.0f, 1.0f, 1.0f};
    glEnable(GL_FOG);
    // EXP2 fog uses the density alone: the share of the object kept is exp(-(0.3·d)²), so at
    // distance 1 about 91% stays and at 5 only about 11%, the rest magenta.
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, 0.3f);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFogf(GL_FOG_START, 10.0f);
    glFogf(GL_FOG_END, 40.0f);
}
