#pragma once
// A trace file that stops working would otherwise raise one modal report per
// incoming line, each nesting inside the sender's wait. The gate lets the
// first failure be reported and holds the rest back until a write succeeds
// again (or another file is taken).
class TraceFileErrorGate
{
public:
    // A write failed: TRUE when this failure is to be reported.
    bool Failed()
    {
        const bool first = !m_failing;
        m_failing = true;
        return first;
    }
    // A write worked, or the document moved to another file.
    void Succeeded() { m_failing = false; }
    bool IsFailing() const { return m_failing; }

private:
    bool m_failing = false;
};
