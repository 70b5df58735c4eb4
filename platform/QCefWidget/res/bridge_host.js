// Runs in the browser's own script world (page script cannot reach it), in
// the top document only, after the web channel's client code. Hands the
// page's bridge calls to the host, keeping those made before the channel is
// up until it is.
(function () {
    var host = null;
    var queue = [];
    var deliver = function (call) {
        host.invoke(call.o, call.m, call.a, location.origin, window === window.top);
    };
    document.addEventListener('lmcefbridge', function (event) {
        if (typeof event.detail !== 'string')
            return;
        var call;
        try {
            call = JSON.parse(event.detail);
        } catch (e) {
            return;
        }
        if (!call || typeof call.o !== 'string' || typeof call.m !== 'string' || !Array.isArray(call.a))
            return;
        if (host)
            deliver(call);
        else
            queue.push(call);
    }, true);
    new QWebChannel(qt.webChannelTransport, function (channel) {
        host = channel.objects.lmCefHost;
        var waiting = queue;
        queue = [];
        waiting.forEach(deliver);
    });
})();
