/*
 * Works out a job's page range: the pages chosen in the dialog, held within 1 and nMaxPage, or
 * else all of them.
 */
#include "platform/framework/CPrintInfo.h"

#include <algorithm>

CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(FALSE)) {}

UINT CPrintInfo::GetFromPage() const
{
    const PRINTDLGA& pd = m_pPD->m_pd;
    return (pd.Flags & PD_PAGENUMS) ? std::max<UINT>(pd.nFromPage, 1) : 1;
}

UINT CPrintInfo::GetToPage() const
{
    const PRINTDLGA& pd = m_pPD->m_pd;
    return (pd.Flags & PD_PAGENUMS) ? std::min<UINT>(pd.nToPage, pd.nMaxPage) : pd.nMaxPage;
}
