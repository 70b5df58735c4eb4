// Runs in the page's own world before any of its scripts, in the top
// document only. %1 is the list of host objects: [[name, [methods...]], ...].
(function () {
    var objects = %1;
    var post = function (object, method, args) {
        var list = [];
        for (var i = 0; i < args.length; ++i)
            list.push(args[i] === undefined ? null : args[i]);
        var text;
        try {
            text = JSON.stringify({ o: object, m: method, a: list });
        } catch (e) {
            return;
        }
        document.dispatchEvent(new CustomEvent('lmcefbridge', { detail: text }));
    };
    objects.forEach(function (entry) {
        var name = entry[0];
        var target = {};
        entry[1].forEach(function (method) {
            target[method] = function () { post(name, method, arguments); };
        });
        Object.defineProperty(window, name, { value: Object.freeze(target), writable: false, configurable: false });
    });
})();
