/*
 * Turns engine callbacks into lines of text, so a test can compare their order across several
 * objects. Recorders that share one journal write into the same list in the order they are called.
 */
#pragma once
// A behaviour that writes each callback it receives, as "<name>.<Callback>", into a shared journal.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace testsupport {

using Journal = std::vector<std::string>;

class LifecycleRecorder : public engine::Behaviour {
  ENGINE_COMPONENT(LifecycleRecorder, engine::Behaviour)

  LifecycleRecorder() = default;
  // Shares ownership of the journal, so it stays readable after the recorder is destroyed,
  // including its OnDestroy line.
  LifecycleRecorder(std::shared_ptr<Journal> journal, std::string tag)
      : m_Journal(std::move(journal)), m_Tag(std::move(tag)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // The argument becomes part of the text: a recorder tagged A writes "A.Focus(true)".
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

  const std::string& tag() const { return m_Tag; }

 private:
  // A default-constructed recorder has no journal and records nothing.
  void Note(const char* callback) {
    if (m_Journal) m_Journal->push_back(m_Tag + "." + callback);
  }
  std::shared_ptr<Journal> m_Journal;
  std::string m_Tag;
};

}  // namespace testsupport
