// A virtual X server of a test's own, so that no other test's window or keys can reach the
// program it shows.
#pragma once

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

// Starts Xvfb with one screen of `screen` (WIDTHxHEIGHTxDEPTH), which picks a free display itself
// and writes its number to standard output, so that servers started side by side cannot race for
// one number. It does not reset when a client leaves, which would refuse the demo's connection
// right after its display check. The server is stopped when the object goes.
struct PrivateXServer {
    explicit PrivateXServer(const std::string& screen = "1280x720x24");
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    TempFolder folder;
    RunningProgram server;
    std::string display;  // ":N", empty when the server did not come up
};
