/*
 * Lets a test check the order of hooks across several objects, since probes can share one journal.
 * The journal belongs to the test and must outlive them, because disabling and destroying write to
 * it too.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Records its lifecycle hooks into a shared journal as "<name>:<hook>".
class Probe : public engine::Component {
public:
    explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override {
        // Counted on each call but logged only on request, so long runs don't flood the journal.
        ++updates;
        if (logUpdates) log("update");
    }
    void lateUpdate() override { ++lateUpdates; }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    int updates = 0;
    int lateUpdates = 0;
    bool logUpdates = false;

private:
    void log(const char* hook) { journal_->push_back(gameObject().name() + ":" + hook); }
    std::vector<std::string>* journal_;
};
