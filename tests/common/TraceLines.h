#pragma once
// The trace lines a test produced: a recording viewer runs for the test and
// the trace client is pointed at it.
#include <algorithm>
#include <string>
#include <vector>

#include "RecordingViewer.h"
#include "common/TraceClient.h"

class TraceLines {
public:
  TraceLines() {
    TraceState() = TraceClientState{};
    TraceDetect(TraceSourceDisplay);
    Mark();
  }
  ~TraceLines() { TraceState() = TraceClientState{}; }
  TraceLines(const TraceLines&) = delete;
  TraceLines& operator=(const TraceLines&) = delete;

  bool Ready() const { return m_viewer.Window() != nullptr; }
  // Later checks see only lines traced after this.
  void Mark() { m_seen = m_viewer.Texts().size(); }

  bool Has(const std::string& line) const {
    std::vector<std::string> lines = Since();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Lines that begin with the text.
  size_t Count(const std::string& start) const {
    std::vector<std::string> lines = Since();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.compare(0, start.size(), start) == 0; });
  }

private:
  std::vector<std::string> Since() const {
    std::vector<std::string> lines = m_viewer.Texts();
    lines.erase(lines.begin(), lines.begin() + std::min(m_seen, lines.size()));
    return lines;
  }

  RecordingViewer m_viewer;
  size_t m_seen = 0;
};
