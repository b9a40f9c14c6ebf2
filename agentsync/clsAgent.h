/*
 * Holds one agent's code, name and password as plain texts; the setters check nothing, so
 * colAgents::Save is where a code or password the device cannot hold is refused.
 */
#pragma once
// One agent allowed on the device.
#include <QString>

namespace agentsync {

class clsAgent {
public:
  const QString& AgentCode() const { return agentCode_; }
  void setAgentCode(const QString& value) { agentCode_ = value; }
  const QString& AgentName() const { return agentName_; }
  void setAgentName(const QString& value) { agentName_ = value; }
  const QString& Password() const { return password_; }
  void setPassword(const QString& value) { password_ = value; }

private:
  QString agentCode_;
  QString agentName_;
  QString password_;
};

}  // namespace agentsync
