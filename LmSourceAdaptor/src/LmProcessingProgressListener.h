#ifndef LMPROCESSINGPROGRESSLISTENER_H
#define LMPROCESSINGPROGRESSLISTENER_H

#include <QString>

// Told about the progress of a long file operation (packing a folder).
// Called on the worker thread that does the work.
class LmProcessingProgressListener
{
public:
    virtual ~LmProcessingProgressListener() {}
    virtual void onProgress(const QString& name, int current, int total) = 0;
};

#endif // LMPROCESSINGPROGRESSLISTENER_H
