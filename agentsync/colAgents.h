#pragma once
// The agents the device admits, written to "Agent.mst" as code, name and password.
#include "clsAgent.h"
#include "record_collection.h"

namespace agentsync {

class colAgents : public basekit::RecordCollection<clsAgent> {
public:
  colAgents() : RecordCollection("agent") {}
  std::shared_ptr<clsAgent> Add(const QString& AgentName, const QString& AgentCode,
                                const QString& Password, const QString& sKey = QString());
  // Writes the file into the work folder, which it does not create; True when written. A
  // code or password holding a comma or line break throws, leaving the old file whole.
  bool Save() const;
};

}  // namespace agentsync
